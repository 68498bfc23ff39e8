// JSON as the page and the core exchange it: a writer for what the core
// tells, and a reader for the little the page sends (its answers), kept
// small because every byte of it is in the module the page downloads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lönvimra {

// The text as a JSON string, quotes included. The core's texts come from
// settings files and the worker's typing, so anything may be in them: a
// quote, a backslash and every control character below U+0020 are escaped
// (\n, \t ... or \u00XX), and a byte that is no part of a well-formed UTF-8
// character (a stray continuation byte, an overlong form, a surrogate, a
// code point past U+10FFFF, a sequence cut short) becomes U+FFFD, so that
// the page's JSON.parse always gets well-formed text. Everything else,
// Swedish letters included, goes through as it stands.
std::string jsonText(std::string_view text);

// Writes one JSON value, objects and lists nested, with the commas put in.
// A number that is not finite is written as null, which JSON has instead.
class Json {
 public:
  Json& objekt();
  Json& lista();
  Json& slut();  // of the object or list opened last
  // The key of the next value, inside an object.
  Json& nyckel(std::string_view namn);
  Json& text(std::string_view värde);
  Json& heltal(long long värde);
  Json& tal(double värde);
  Json& boolesk(bool värde);
  Json& null();
  // An already written value, put in as it stands.
  Json& rå(std::string_view json);

  const std::string& str() const { return ut_; }
  std::string ta() { return std::move(ut_); }

 private:
  void före();
  std::string ut_;
  std::vector<char> öppna_;
  bool komma_ = false;
};

// A value read from JSON.
struct Jsonvärde {
  enum class Slag { Null, Boolesk, Tal, Text, Lista, Objekt };
  Slag slag = Slag::Null;
  bool boolesk = false;
  double tal = 0;
  std::string text;
  // A list's items; an object's members, named by the keys of the same
  // place (a vector of pairs would hold the type before it is complete,
  // which not every standard library takes).
  std::vector<Jsonvärde> lista;
  std::vector<std::string> nycklar;

  // The member of that key of an object, or nullptr.
  const Jsonvärde* operator[](std::string_view nyckel) const;
};

// The whole text as one JSON value (RFC 8259), or nothing when it is not
// one: a string's escapes come back as UTF-8, a pair of surrogates as the
// one character they make. Nesting deeper than 64 is refused, so that no
// input can exhaust the stack.
std::optional<Jsonvärde> läsJson(std::string_view text);

}  // namespace lönvimra

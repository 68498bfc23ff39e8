/*
 * Writes JSON into one growing string and reads one JSON value back into a Jsonvärde tree. The
 * writer Json keeps a stack of closing brackets for what is open and a flag for whether the next
 * value needs a comma first. Every value method calls före, while objekt, lista and nyckel clear
 * the flag so the first member, or the value after a key, gets none. The reader Läsare walks the
 * text once with a position index, recursing with a depth count. läsJson accepts only a text that
 * is a single value followed by nothing but whitespace.
 */
#include "webb/Json.h"

#include <cmath>
#include <cstdio>

#include "common/flyttal.h"
#include "common/text.h"

namespace lönvimra {

namespace {

constexpr std::string_view Ersättning = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string jsonText(std::string_view text) {
  static constexpr char Siffror[] = "0123456789abcdef";
  std::string ut;
  // Two more bytes for the quotes; escapes may still grow the string past this.
  ut.reserve(text.size() + 2);
  ut += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': ut += "\\\""; break;
      case '\\': ut += "\\\\"; break;
      case '\n': ut += "\\n"; break;
      case '\r': ut += "\\r"; break;
      case '\t': ut += "\\t"; break;
      case '\b': ut += "\\b"; break;
      case '\f': ut += "\\f"; break;
      default:
        if (c < 0x20) {
          ut += "\\u00";
          ut += Siffror[c >> 4];
          ut += Siffror[c & 0xF];
        } else if (const std::size_t n = teckenlängd(text, i)) {
          ut.append(text.substr(i, n));
          i += n;
          continue;
        } else {
          // Only the rejected byte is replaced and i moves on by one, so the next byte is tried
          // afresh as the start of a character.
          ut += Ersättning;
        }
    }
    ++i;
  }
  ut += '"';
  return ut;
}

// komma_ is true after any finished value and false right after an opening bracket or a key, so
// only a sibling gets a comma.
void Json::före() {
  if (komma_) ut_ += ',';
  komma_ = true;
}

// Example: objekt().nyckel("a").heltal(1).nyckel("b").boolesk(true).slut() writes
// {"a":1,"b":true}; only the second key finds komma_ set.
Json& Json::objekt() {
  före();
  ut_ += '{';
  öppna_.push_back('}');
  komma_ = false;
  return *this;
}

Json& Json::lista() {
  före();
  ut_ += '[';
  öppna_.push_back(']');
  komma_ = false;
  return *this;
}

Json& Json::slut() {
  // Must follow a matching objekt or lista, since it pops the closing character they pushed.
  ut_ += öppna_.back();
  öppna_.pop_back();
  // The closed object or list now counts as a finished value within its parent.
  komma_ = true;
  return *this;
}

Json& Json::nyckel(std::string_view namn) {
  före();
  ut_ += jsonText(namn);
  ut_ += ':';
  komma_ = false;
  return *this;
}

Json& Json::text(std::string_view värde) {
  före();
  ut_ += jsonText(värde);
  return *this;
}

Json& Json::heltal(long long värde) {
  före();
  ut_ += std::to_string(värde);
  return *this;
}

Json& Json::tal(double värde) {
  if (!std::isfinite(värde)) return null();
  // Integral values below 2^53 in size are exact in a double and go out as integers, 3.0 as 3;
  // larger ones and fractions take the digit search below.
  if (värde == std::trunc(värde) && std::fabs(värde) < 9007199254740992.0) return heltal(static_cast<long long>(värde));
  // The fewest digits that read back as the same double, with a point
  // whatever the locale's decimal sign.
  char buf[32];
  // 15 digits are tried first, so 0.1 comes out as 0.1; if neither 15 nor 16 digits read back
  // equal, the 17-digit text from the last round stays in buf.
  for (int siffror = 15; siffror <= 17; ++siffror) {
    const int n = std::snprintf(buf, sizeof buf, "%.*g", siffror, värde);
    for (int i = 0; i < n; ++i)
      if ((buf[i] < '0' || buf[i] > '9') && buf[i] != '-' && buf[i] != '+' && buf[i] != 'e') buf[i] = '.';
    double tillbaka = 0;
    if (läsFlyttal(buf, buf + n, tillbaka).ec == std::errc() && tillbaka == värde) break;
  }
  före();
  ut_ += buf;
  return *this;
}

Json& Json::boolesk(bool värde) {
  före();
  ut_ += värde ? "true" : "false";
  return *this;
}

Json& Json::null() {
  före();
  ut_ += "null";
  return *this;
}

Json& Json::rå(std::string_view json) {
  före();
  ut_ += json;
  return *this;
}

// Keys and members sit at the same index, and the linear search takes the first of duplicate keys.
// A value the reader made as anything but an object has no keys, so it gives nullptr.
const Jsonvärde* Jsonvärde::operator[](std::string_view nyckel) const {
  for (std::size_t i = 0; i < nycklar.size(); ++i)
    if (nycklar[i] == nyckel) return &lista[i];
  return nullptr;
}

namespace {

class Läsare {
 public:
  explicit Läsare(std::string_view text) : t_(text) {}

  std::optional<Jsonvärde> helt() {
    Jsonvärde v;
    // Depth starts at 0, and each object or list level adds one.
    if (!värde(v, 0)) return std::nullopt;
    blanka();
    // Anything but whitespace after the value makes the whole text fail.
    if (i_ != t_.size()) return std::nullopt;
    return v;
  }

 private:
  static constexpr int Djupast = 64;

  void blanka() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  bool ta(char c) {
    blanka();
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool ord(std::string_view o) {
    if (t_.substr(i_, o.size()) != o) return false;
    i_ += o.size();
    return true;
  }

  bool värde(Jsonvärde& v, int djup) {
    // Refused before any further recursion, so the stack holds at most 64 nested calls of this
    // kind.
    if (djup >= Djupast) return false;
    blanka();
    if (i_ >= t_.size()) return false;
    switch (t_[i_]) {
      case '{': return objekt(v, djup);
      case '[': return lista(v, djup);
      case '"': v.slag = Jsonvärde::Slag::Text; return sträng(v.text);
      // The kind is set before ord checks the word. A failed check fails the whole parse, so a
      // half-set value is never returned. 'f' relies on boolesk's false default, and 'n' on the
      // Null default kind.
      case 't':
        v.slag = Jsonvärde::Slag::Boolesk;
        v.boolesk = true;
        return ord("true");
      case 'f': v.slag = Jsonvärde::Slag::Boolesk; return ord("false");
      case 'n': return ord("null");
      // Any other character is tried as a number, and tal rejects what is not one.
      default: v.slag = Jsonvärde::Slag::Tal; return tal(v.tal);
    }
  }

  bool objekt(Jsonvärde& v, int djup) {
    v.slag = Jsonvärde::Slag::Objekt;
    // Steps over the '{' that värde saw; ta skips whitespace before each token.
    ++i_;
    if (ta('}')) return true;
    do {
      std::string nyckel;
      Jsonvärde medlem;
      blanka();
      // A key must be a string, and a duplicate key is kept as a second member.
      if (i_ >= t_.size() || t_[i_] != '"' || !sträng(nyckel) || !ta(':') || !värde(medlem, djup + 1)) return false;
      v.nycklar.push_back(std::move(nyckel));
      v.lista.push_back(std::move(medlem));
    } while (ta(','));
    return ta('}');
  }

  bool lista(Jsonvärde& v, int djup) {
    v.slag = Jsonvärde::Slag::Lista;
    ++i_;
    if (ta(']')) return true;
    do {
      // Parsed straight into the list's new last item.
      v.lista.emplace_back();
      if (!värde(v.lista.back(), djup + 1)) return false;
    } while (ta(','));
    return ta(']');
  }

  bool tal(double& v) {
    // JSON's grammar exactly: no '+', no leading zero, digits on both sides
    // of the point.
    const std::size_t början = i_;
    auto siffror = [&] {
      const std::size_t från = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ > från;
    };
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    // A leading 0 stands alone: in 01 the number ends after the 0, and the 1 left over makes the
    // caller fail.
    if (i_ < t_.size() && t_[i_] == '0') {
      ++i_;
    } else if (!siffror()) {
      return false;
    }
    // A point must have a digit after it, so "1." fails.
    if (i_ < t_.size() && t_[i_] == '.' && (++i_, !siffror())) return false;
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (!siffror()) return false;
    }
    // The converted span must be read to its end without error, or the number is refused.
    const auto r = läsFlyttal(t_.data() + början, t_.data() + i_, v);
    return r.ptr == t_.data() + i_ && r.ec == std::errc();
  }

  bool sträng(std::string& ut) {
    ++i_;
    while (i_ < t_.size()) {
      const auto c = static_cast<unsigned char>(t_[i_++]);
      if (c == '"') return true;
      // Raw control bytes must be escaped inside a JSON string; all other bytes, UTF-8 included,
      // are copied as they are.
      if (c < 0x20) return false;
      if (c != '\\') {
        ut += static_cast<char>(c);
        continue;
      }
      if (i_ >= t_.size()) return false;
      const char e = t_[i_++];
      if (const auto tecken = jsonflykt(e)) {
        ut += *tecken;
        continue;
      }
      if (e != 'u') return false;
      const auto kod = läsJsonkod(t_, i_);
      if (!kod) return false;
      // i_ skips as many characters as läsJsonkod reports it read.
      i_ += kod->längd;
      // A surrogate left alone is no character.
      if (kod->kod >= 0xD800 && kod->kod <= 0xDFFF)
        ut += Ersättning;
      else
        läggTillUtf8(ut, kod->kod);
    }
    // The text ran out before the closing quote.
    return false;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<Jsonvärde> läsJson(std::string_view text) { return Läsare(text).helt(); }

}  // namespace lönvimra

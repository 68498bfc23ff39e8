#include "calc/Skattefil.h"
#include "calc/Skattetabell.h"
#include "common/text.h"

namespace lönvimra::skattefil {

namespace {

// The open data's JSON: an array of flat objects keyed by the CSV header's
// names, values as text or numbers (null for the open row's upper limit).
// Nothing else is taken: no nesting inside a record, no trailing text, so the
// reader needs no recursion and a hostile file cannot make it run deep.
class Jsonläsare {
 public:
  explicit Jsonläsare(std::string_view t) : t_(t) {}

  std::vector<Rå> läs() {
    std::vector<Rå> poster;
    blanka();
    if (!tar('[')) fel("filen är ingen JSON-lista av poster");
    blanka();
    if (!tar(']')) {
      do {
        blanka();
        poster.push_back(post());
        blanka();
      } while (tar(','));
      if (!tar(']')) fel("listan fortsätter inte med \",\" eller slutar med \"]\"");
    }
    blanka();
    if (i_ != t_.size()) fel("text efter listans slut");
    return poster;
  }

 private:
  [[noreturn]] void fel(const std::string& orsak) {
    auto slut = t_.find('\n', radbörjan_);
    auto rad = t_.substr(radbörjan_, slut == std::string_view::npos ? slut : slut - radbörjan_);
    if (rad.ends_with('\r')) rad.remove_suffix(1);
    throw Skattetabellfel(rad_, orsak, std::string(rad));
  }

  bool tar(char c) {
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }

  void blanka() {
    for (; i_ < t_.size(); ++i_) {
      char c = t_[i_];
      if (c == '\n') {
        ++rad_;
        radbörjan_ = i_ + 1;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        break;
      }
    }
  }

  Rå post() {
    Rå rå;
    rå.rad = rad_;
    const std::size_t början = i_;
    if (!tar('{')) fel("listan ska bestå av poster inom { }");
    blanka();
    if (!tar('}')) {
      do {
        blanka();
        if (i_ >= t_.size() || t_[i_] != '"') fel("ett fältnamn ska stå inom citattecken");
        std::string namn = sträng();
        blanka();
        if (!tar(':')) fel("\":\" saknas efter " + citat(namn));
        blanka();
        std::string värde = skalär();
        int f = fältFörNamn(namn);
        if (f >= 0) {
          if (rå.finns[f]) fel("posten har fältet " + citat(namn) + " två gånger");
          rå.fält[f] = std::move(värde);
          rå.finns[f] = true;
        }
        blanka();
      } while (tar(','));
      if (!tar('}')) fel("posten fortsätter inte med \",\" eller slutar med \"}\"");
    }
    rå.text = t_.substr(början, i_ - början);
    return rå;
  }

  // A number's text as written, so that the check of the record refuses a
  // fraction or a sign in its own words; null is the empty text.
  std::string skalär() {
    if (i_ >= t_.size()) fel("filen slutar mitt i en post");
    char c = t_[i_];
    if (c == '"') return sträng();
    if (c == '{' || c == '[') fel("en post får bara innehålla text och tal");
    const std::size_t början = i_;
    while (i_ < t_.size() && std::string_view("+-.0123456789Eeabcdfilnrstu").find(t_[i_]) != std::string_view::npos)
      ++i_;
    std::string ord(t_.substr(början, i_ - början));
    if (ord == "null") return "";
    if (ord.empty() || !(ord == "true" || ord == "false" || ord.find_first_of("0123456789") != std::string::npos))
      fel("ett värde ska vara text, ett tal eller null");
    return ord;
  }

  std::string sträng() {
    std::string ut;
    ++i_;
    for (;;) {
      if (i_ >= t_.size()) fel("en text slutar inte");
      char c = t_[i_++];
      if (c == '"') return ut;
      if (static_cast<unsigned char>(c) < 0x20) fel("styrtecken i en text");
      if (c != '\\') {
        ut += c;
        continue;
      }
      if (i_ >= t_.size()) fel("en text slutar inte");
      const char e = t_[i_++];
      if (const auto tecken = jsonflykt(e)) {
        ut += *tecken;
      } else if (e == 'u') {
        const auto k = läsJsonkod(t_, i_);
        if (!k) fel("ofullständig \\u-kod");
        if (k->kod >= 0xDC00 && k->kod <= 0xDFFF) fel("ensam \\u-kod för andra halvan av ett teckenpar");
        if (k->kod >= 0xD800 && k->kod <= 0xDBFF) fel("\\u-kod för ett teckenpar utan andra halvan");
        i_ += k->längd;
        läggTillUtf8(ut, k->kod);
      } else {
        fel(std::string("okänd flyktsekvens \\") + e);
      }
    }
  }

  std::string_view t_;
  std::size_t i_ = 0;
  int rad_ = 1;
  std::size_t radbörjan_ = 0;
};

}  // namespace

std::vector<Rå> läsJsonPoster(std::string_view text) { return Jsonläsare(text).läs(); }

}  // namespace lönvimra::skattefil

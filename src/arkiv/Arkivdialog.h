// What the month archive asks of the worker, answered by the front-end. The
// answers given here are those of a front-end that cannot ask: the month
// offered, no to every question, nothing chosen, no year window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arkiv/Månadspost.h"

namespace lönvimra {

class Arkivdialog {
 public:
  virtual ~Arkivdialog() = default;
  // The year and month to save under, starting from `förval`; nullopt when
  // the worker cancels.
  virtual std::optional<Månad> frågaMånad(const std::string& titel, Månad förval) {
    (void)titel;
    return förval;
  }
  // A year, starting from `förval`, asked with a text that says what it is
  // for; nullopt when the worker cancels.
  virtual std::optional<int> frågaÅr(const std::string& titel, const std::string& text, int förval) {
    (void)titel;
    (void)text;
    return förval;
  }
  // A question answered yes (true) or no.
  virtual bool fråga(const std::string& titel, const std::string& text) {
    (void)titel;
    (void)text;
    return false;
  }
  // One of the saved months, newest first, with `förval` marked.
  virtual std::optional<Månad> väljMånad(const std::vector<Månad>& månader, Månad förval) {
    (void)månader;
    (void)förval;
    return std::nullopt;
  }
  // Shows the year window for the year, or brings it to the front.
  virtual void visaÅret(int år) { (void)år; }
  // The archive has changed; a year window shown reads it again.
  virtual void arkivetÄndrat() {}
};

}  // namespace lönvimra

/*
 * Builds control declarations and holds each control's run-time state. The free functions fill a
 * KontrollDekl for one kind of control through a shared helper. A Kontroll takes its declared
 * text, value and visibility in återställ, then keeps text, value, list items and line end points
 * as the program and the user change them. Changes are reported to the platform through ändrad,
 * and the owning Formulär gets click, change or edit-finished events by each kind's rules.
 */
#include "ui/kontroll.h"

#include <algorithm>

#include "ui/formulär.h"
#include "ui/programyta.h"

namespace lönvimra {

// An index below zero marks a single control; index 2 of optBef gives "optBef(2)".
std::string KontrollDekl::fulltNamn() const { return index < 0 ? namn : namn + "(" + std::to_string(index) + ")"; }

namespace {
KontrollDekl dekl(Slag slag, std::string namn, int index, std::string text, std::string i, int x, int y, int b, int h) {
  KontrollDekl d;
  d.namn = std::move(namn);
  d.index = index;
  d.slag = slag;
  d.text = std::move(text);
  d.behållare = std::move(i);
  d.x = x;
  d.y = y;
  d.b = b;
  d.h = h;
  return d;
}
}  // namespace

KontrollDekl ram(std::string namn, std::string text, std::string i, int x, int y, int b, int h) {
  return dekl(Slag::Ram, std::move(namn), -1, std::move(text), std::move(i), x, y, b, h);
}
KontrollDekl etikett(std::string namn, std::string text, std::string i, int x, int y, int b, int h) {
  return dekl(Slag::Etikett, std::move(namn), -1, std::move(text), std::move(i), x, y, b, h);
}
KontrollDekl värdeEtikett(std::string namn, std::string i, int x, int y, int b, int h) {
  return dekl(Slag::Etikett, std::move(namn), -1, "", std::move(i), x, y, b, h).medKant();
}
KontrollDekl textruta(std::string namn, int index, std::string i, int x, int y, int b, int h, int maxLängd) {
  return dekl(Slag::Textruta, std::move(namn), index, "", std::move(i), x, y, b, h).medMaxLängd(maxLängd);
}
KontrollDekl kombiruta(std::string namn, std::string text, std::string i, int x, int y, int b, int h) {
  return dekl(Slag::Kombiruta, std::move(namn), -1, std::move(text), std::move(i), x, y, b, h);
}
KontrollDekl kryssruta(std::string namn, std::string text, std::string i, int x, int y, int b, int h) {
  return dekl(Slag::Kryssruta, std::move(namn), -1, std::move(text), std::move(i), x, y, b, h);
}
KontrollDekl alternativ(std::string namn, int index, std::string text, std::string i, int x, int y, int b, int h) {
  return dekl(Slag::Alternativ, std::move(namn), index, std::move(text), std::move(i), x, y, b, h);
}
KontrollDekl knapp(std::string namn, std::string text, std::string i, int x, int y, int b, int h) {
  return dekl(Slag::Knapp, std::move(namn), -1, std::move(text), std::move(i), x, y, b, h);
}
KontrollDekl flikar(std::string namn, std::vector<std::string> sidor, std::string i, int x, int y, int b, int h) {
  auto d = dekl(Slag::Flikar, std::move(namn), -1, "", std::move(i), x, y, b, h);
  d.flikar = std::move(sidor);
  return d;
}
KontrollDekl snurra(std::string namn, std::string i, int x, int y, int b, int h, int min, int max) {
  auto d = dekl(Slag::Snurra, std::move(namn), -1, "", std::move(i), x, y, b, h);
  d.min = min;
  d.max = max;
  return d;
}
KontrollDekl linje(std::string namn, std::string i, int x1, int y1, int x2, int y2) {
  // A line keeps its two end points in the x, y, b and h fields; återställ turns them into x1_,
  // y1_, x2_ and y2_.
  return dekl(Slag::Linje, std::move(namn), -1, "", std::move(i), x1, y1, x2, y2);
}
KontrollDekl meny(std::string namn, std::string text, std::string förälder) {
  return dekl(Slag::Meny, std::move(namn), -1, std::move(text), std::move(förälder), 0, 0, 0, 0);
}
KontrollDekl menyavdelare(std::string namn, std::string förälder) {
  return dekl(Slag::Menyavdelare, std::move(namn), -1, "-", std::move(förälder), 0, 0, 0, 0);
}

Kontroll::Kontroll(Formulär& form, const KontrollDekl& dekl) : form_(form), dekl_(dekl) { återställ(); }

void Kontroll::återställ() {
  text_ = dekl_.text;
  redigeras_ = false;
  värde_ = dekl_.slag == Slag::Snurra ? dekl_.min : 0;
  synlig_ = !dekl_.dold;
  poster_.clear();
  listIndex_ = -1;
  if (dekl_.slag == Slag::Linje) {
    x1_ = static_cast<float>(dekl_.x);
    y1_ = static_cast<float>(dekl_.y);
    x2_ = static_cast<float>(dekl_.b);
    y2_ = static_cast<float>(dekl_.h);
  }
}

void Kontroll::ändrad() { form_.program().plattform().kontrollÄndrad(*this); }

void Kontroll::sättText(std::string ny) {
  redigeras_ = false;
  // Text set by the program cancels any pending edit, yet on a text box it still raises the change
  // handler through byt.
  byt(std::move(ny));
}

void Kontroll::skriv(std::string ny) {
  // Only typing into a text box marks an edit as pending. redigeringKlar therefore raises its
  // handler only after such typing, and once per edit.
  redigeras_ = dekl_.slag == Slag::Textruta;
  byt(std::move(ny));
}

void Kontroll::redigeringKlar() {
  if (!redigeras_) return;
  redigeras_ = false;
  form_.redigeringKlar(*this);
}

void Kontroll::byt(std::string ny) {
  if (ny == text_) return;  // the same text is no change and raises nothing
  text_ = std::move(ny);
  // A new text in a combo box no longer matches a list item, so the selection is dropped.
  if (dekl_.slag == Slag::Kombiruta) listIndex_ = -1;
  ändrad();
  // The platform hears of every text change, but only a text box raises the window's change event.
  if (dekl_.slag == Slag::Textruta) form_.ändring(*this);
}

void Kontroll::sättVärde(int nytt) {
  // Each kind keeps its value to its own range and tells the window of a
  // change in its own way; both are decided here, in one place.
  enum class Meddelas { inte, klick, klickVidVal, ändring } meddelas = Meddelas::inte;
  switch (dekl_.slag) {
    case Slag::Snurra:
      nytt = std::clamp(nytt, dekl_.min, dekl_.max);
      meddelas = Meddelas::ändring;
      break;
    case Slag::Alternativ:
      // Any non-zero value chooses the button; choosing one already chosen ends at the early
      // return below, with no click.
      nytt = nytt != 0 ? 1 : 0;
      meddelas = Meddelas::klickVidVal;
      break;
    case Slag::Flikar: nytt = std::clamp(nytt, 0, static_cast<int>(dekl_.flikar.size()) - 1); break;
    case Slag::Kryssruta: meddelas = Meddelas::klick; break;
    default: break;
  }
  // The comparison comes after the range is applied, so a value that clamps to the current one
  // raises nothing.
  if (nytt == värde_) return;
  // A page that goes away takes no focus with it: the focus stays with the
  // tab control, never in a box of another frame.
  const bool fokusPåSidan = dekl_.slag == Slag::Flikar && form_.fokusPåSida(*this, värde_);
  värde_ = nytt;
  if (dekl_.slag == Slag::Alternativ && nytt == 1) {
    // Choosing one button of a group unchooses the others.
    for (auto& annan : form_.kontroller())
      if (annan.get() != this && annan->slag() == Slag::Alternativ && annan->namn() == namn() &&
          annan->dekl().behållare == dekl_.behållare && annan->värde_ != 0) {
        // Buttons of the same name in the same container form a group. The others are cleared
        // directly, so they report to the platform but raise no click.
        annan->värde_ = 0;
        annan->ändrad();
      }
  }
  // The new value is stored before any handler runs, so handlers read it.
  ändrad();
  if (meddelas == Meddelas::klick || (meddelas == Meddelas::klickVidVal && nytt == 1))
    form_.klick(*this);
  else if (meddelas == Meddelas::ändring)
    form_.ändring(*this);
  if (fokusPåSidan) form_.sättFokus(*this);
}

void Kontroll::sättSynlig(bool s) {
  if (s == synlig_) return;
  synlig_ = s;
  ändrad();
}

void Kontroll::rensa() {
  poster_.clear();
  listIndex_ = -1;
  text_.clear();
  ändrad();
}

void Kontroll::läggTill(std::string text) {
  poster_.push_back({std::move(text), 0});
  ändrad();
}

void Kontroll::sättPostdata(int i, std::int32_t data) {
  // An item out of range is ignored, and setting data reports nothing to the platform.
  if (i < 0 || i >= static_cast<int>(poster_.size())) return;
  poster_[static_cast<std::size_t>(i)].data = data;
}

void Kontroll::sättListIndex(int i) {
  // -1 clears the selection and keeps the text; values outside -1 to the last item are ignored.
  if (i < -1 || i >= static_cast<int>(poster_.size())) return;
  listIndex_ = i;
  if (i >= 0) text_ = poster_[static_cast<std::size_t>(i)].text;
  ändrad();
  // The click is raised even when the index is the one already selected.
  form_.klick(*this);
}

void Kontroll::sättY2(float y) {
  if (y == y2_) return;
  y2_ = y;
  ändrad();
}

}  // namespace lönvimra

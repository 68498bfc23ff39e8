#include "qt/Skärmläsarnamn.h"

#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "qt/Bindning.h"
#include "ui/formulär.h"

namespace lönvimra {

namespace {

bool ärCaption(const Kontroll& k) {
  return (k.slag() == Slag::Etikett && !k.dekl().kant) || k.slag() == Slag::Kryssruta;
}

// A caption names something only when it has a word in it; the tax
// control's "-" and "+" are signs, not names.
bool harBokstav(const std::string& text) {
  const QString t = qs(text);
  return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

bool sammaPlats(const KontrollDekl& a, const KontrollDekl& b) { return a.behållare == b.behållare && a.flik == b.flik; }

}  // namespace

// A box, list or spin control is named by the caption beside it, or else by
// its tooltip; a value label keeps its shown text as its name and is
// described by the caption beside it and the heading above it.
void namnGeFörSkärmläsare(const Formulär& form, const std::function<QWidget*(const Kontroll&)>& widget) {
  // The captions are picked out once, not again for every control they
  // might name: the window is built while the user waits for it.
  std::vector<const Kontroll*> rubriker, överskrifter;
  for (const auto& kp : form.kontroller()) {
    if (ärCaption(*kp) && harBokstav(kp->text())) rubriker.push_back(kp.get());
    if (kp->slag() == Slag::Etikett && !kp->dekl().kant && !kp->dekl().text.empty()) överskrifter.push_back(kp.get());
  }
  auto bredvid = [&rubriker](const KontrollDekl& d) -> const Kontroll* {
    const Kontroll* bäst = nullptr;
    for (const Kontroll* k : rubriker) {
      const auto& a = k->dekl();
      if (!sammaPlats(a, d) || &a == &d) continue;
      // On the same row: the middle of one lies within the other's height.
      const int mittA = a.y + a.h / 2, mittD = d.y + d.h / 2;
      const bool sammaRad = (mittD >= a.y && mittD < a.y + a.h) || (mittA >= d.y && mittA < d.y + d.h);
      if (sammaRad && a.x + a.b <= d.x + 30 && (!bäst || a.x > bäst->dekl().x)) bäst = k;
    }
    return bäst;
  };
  auto ovanför = [&överskrifter](const KontrollDekl& d) -> const Kontroll* {
    const Kontroll* bäst = nullptr;
    for (const Kontroll* k : överskrifter) {
      const auto& a = k->dekl();
      if (!sammaPlats(a, d)) continue;
      const bool sammaKolumn = a.x < d.x + d.b && d.x < a.x + a.b;
      if (sammaKolumn && a.y + a.h <= d.y + 30 && (!bäst || a.y > bäst->dekl().y)) bäst = k;
    }
    return bäst;
  };
  auto ren = [](const std::string& s) { return qs(s).remove(QLatin1Char('&')); };
  for (const auto& kp : form.kontroller()) {
    QWidget* w = widget(*kp);
    if (!w) continue;
    const auto& d = kp->dekl();
    if (d.slag == Slag::Textruta || d.slag == Slag::Kombiruta || d.slag == Slag::Snurra) {
      const Kontroll* c = bredvid(d);
      if (c && c->slag() == Slag::Etikett)
        w->setAccessibleName(ren(c->text()));
      else if (!d.tips.empty())
        w->setAccessibleName(qs(d.tips));
      else if (!d.text.empty())
        w->setAccessibleName(qs(d.text));
    } else if (d.slag == Slag::Etikett && d.kant) {
      QStringList delar;
      if (const Kontroll* c = bredvid(d)) delar << ren(c->text());
      if (const Kontroll* c = ovanför(d)) delar << ren(c->text());
      if (delar.isEmpty() && !d.tips.empty()) delar << qs(d.tips);
      w->setAccessibleDescription(delar.join(QStringLiteral(", ")));
    }
  }
}

}  // namespace lönvimra

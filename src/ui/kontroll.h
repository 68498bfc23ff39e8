// A window's controls as plain objects: declared once as data, held at run
// time with the state a user sees, and reporting every change to their form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lönvimra {

class Formulär;

enum class Slag {
  Ram,           // frame, with or without caption
  Etikett,       // label (bordered value label or caption)
  Textruta,      // single-line text box
  Kombiruta,     // drop-down combo box with editable text and item data
  Kryssruta,     // check box: 0 unticked, 1 ticked, 2 greyed
  Alternativ,    // option button, grouped by name within its container
  Knapp,         // command button
  Flikar,        // tab control; its value is the page in front
  Snurra,        // horizontal up-down control with min, max and step 1
  Linje,         // straight line with movable end points
  Meny,          // menu or menu item (its container is the parent menu)
  Menyavdelare,  // separator line in a menu
};

enum class Justering { Vänster, Centrerad, Höger };

struct Teckensnitt {
  std::string namn;    // empty: the dialog font
  double storlek = 0;  // points; 0: the dialog font's size
  bool fet = false;
};

// One control as the window declares it. Positions are twips relative to the
// container: left, top, width, height; for a line the two end points.
struct KontrollDekl {
  std::string namn;
  int index = -1;  // -1: not part of an indexed group
  Slag slag = Slag::Etikett;
  std::string text;       // caption, or the text a box starts with
  std::string behållare;  // "" = the window itself
  int flik = -1;          // the page, when the container is a tab control
  int x = 0, y = 0, b = 0, h = 0;
  int maxLängd = 0;      // text boxes: characters the user may type, 0 = any
  bool kant = false;     // labels: single-line border (value labels)
  bool radbryt = false;  // labels: wrapped text
  Justering justering = Justering::Vänster;
  std::string tips;  // tooltip
  Teckensnitt teckensnitt;
  std::uint32_t färg = 0;  // lines: 0xRRGGBB; 0 = window-text colour
  int linjebredd = 1;
  int min = 0, max = 0;             // up-down control
  bool dold = false;                // hidden when the window is loaded
  bool textVidKörning = false;      // caption set by the program at run time
  std::vector<std::string> flikar;  // captions of a tab control's pages

  std::string fulltNamn() const;

  // Modifiers, so that a window's table reads as data.
  KontrollDekl& medKant() {
    kant = true;
    return *this;
  }
  KontrollDekl& medRadbrytning() {
    radbryt = true;
    return *this;
  }
  KontrollDekl& med(Justering j) {
    justering = j;
    return *this;
  }
  KontrollDekl& medTips(std::string t) {
    tips = std::move(t);
    return *this;
  }
  KontrollDekl& medTeckensnitt(std::string n, double s, bool f = false) {
    teckensnitt = {std::move(n), s, f};
    return *this;
  }
  KontrollDekl& medMaxLängd(int n) {
    maxLängd = n;
    return *this;
  }
  KontrollDekl& påFlik(int f) {
    flik = f;
    return *this;
  }
  KontrollDekl& medFärg(std::uint32_t rgb) {
    färg = rgb;
    return *this;
  }
  KontrollDekl& medLinjebredd(int w) {
    linjebredd = w;
    return *this;
  }
  KontrollDekl& somDold() {
    dold = true;
    return *this;
  }
  KontrollDekl& medTextVidKörning() {
    textVidKörning = true;
    return *this;
  }
};

// Constructors for the declaration tables.
KontrollDekl ram(std::string namn, std::string text, std::string i, int x, int y, int b, int h);
KontrollDekl etikett(std::string namn, std::string text, std::string i, int x, int y, int b, int h);
KontrollDekl värdeEtikett(std::string namn, std::string i, int x, int y, int b, int h);
KontrollDekl textruta(std::string namn, int index, std::string i, int x, int y, int b, int h, int maxLängd = 0);
KontrollDekl kombiruta(std::string namn, std::string text, std::string i, int x, int y, int b, int h);
KontrollDekl kryssruta(std::string namn, std::string text, std::string i, int x, int y, int b, int h);
KontrollDekl alternativ(std::string namn, int index, std::string text, std::string i, int x, int y, int b, int h);
KontrollDekl knapp(std::string namn, std::string text, std::string i, int x, int y, int b, int h);
KontrollDekl flikar(std::string namn, std::vector<std::string> sidor, std::string i, int x, int y, int b, int h);
KontrollDekl snurra(std::string namn, std::string i, int x, int y, int b, int h, int min, int max);
KontrollDekl linje(std::string namn, std::string i, int x1, int y1, int x2, int y2);
KontrollDekl meny(std::string namn, std::string text, std::string förälder = "");
KontrollDekl menyavdelare(std::string namn, std::string förälder);

// A window as it is declared: its name, title, client size in twips, its
// controls in declared order and the order in which they take the focus.
struct FormulärDekl {
  std::string namn;
  std::string titel;
  int bredd = 0, höjd = 0;
  std::vector<KontrollDekl> kontroller;
  std::vector<std::string> tabbordning;  // full names, e.g. "optPlats(1)"
  std::string förstaFokus;               // full name of the control that has the focus at first
};

struct Listpost {
  std::string text;
  std::int32_t data = 0;
};

// A control at run time. Every change the program or the user makes goes
// through the setters, which tell the front-end and raise the control's event
// on its form exactly when the state really changes.
class Kontroll {
 public:
  Kontroll(Formulär& form, const KontrollDekl& dekl);

  const KontrollDekl& dekl() const { return dekl_; }
  Formulär& formulär() const { return form_; }
  const std::string& namn() const { return dekl_.namn; }
  int index() const { return dekl_.index; }
  Slag slag() const { return dekl_.slag; }
  std::string fulltNamn() const { return dekl_.fulltNamn(); }

  // Caption of a label, button, check box or frame; text of a box or combo.
  const std::string& text() const { return text_; }
  // A text box raises Change when the text differs; a combo box's typed text
  // clears its selection. Other kinds just show the new caption. Text that
  // the program sets ends any edit of the user's in the box.
  void sättText(std::string ny);

  // The user's edit of a text box, key by key: each key's text goes through
  // as sättText's does, but the box counts as being edited until the edit is
  // finished (the box loses the focus, or the user presses Return), which
  // raises the form's edit-finished event once.
  void skriv(std::string ny);
  bool redigeras() const { return redigeras_; }
  void redigeringKlar();

  // Check box state, option button 0/1, up-down value, tab page in front.
  int värde() const { return värde_; }
  // Check boxes raise Click, up-down controls Change (after holding the value
  // to its limits), option buttons Click when chosen (and unchoose the rest
  // of their group), tab controls nothing.
  void sättVärde(int nytt);

  bool synlig() const { return synlig_; }
  void sättSynlig(bool s);

  // Combo box.
  const std::vector<Listpost>& poster() const { return poster_; }
  int listIndex() const { return listIndex_; }
  void rensa();
  void läggTill(std::string text);
  void sättPostdata(int i, std::int32_t data);
  // Choosing an entry shows its text and raises Click, also when the same
  // entry is chosen again, as picking from the list does.
  void sättListIndex(int i);

  // Line end points.
  float x1() const { return x1_; }
  float y1() const { return y1_; }
  float x2() const { return x2_; }
  float y2() const { return y2_; }
  void sättY2(float y);

  // The declared initial state, as when the window is loaded.
  void återställ();

 private:
  void ändrad();
  void byt(std::string ny);

  Formulär& form_;
  const KontrollDekl& dekl_;
  std::string text_;
  int värde_ = 0;
  bool synlig_ = true;
  std::vector<Listpost> poster_;
  int listIndex_ = -1;
  bool redigeras_ = false;
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace lönvimra

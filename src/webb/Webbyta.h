// The core's face for the web page: the program started on a folder of the
// page's file system, its declared windows as data the page draws them
// from, the worker's actions by control name as lonvimra-calc takes them,
// and after every call what changed, as JSON. The page decides nothing;
// what it shows is what the core says.
//
// Every call but fönster() answers with one JSON object of what happened
// since the last call. Parts with nothing to tell are left out, but for
// "active" and "ended":
//   "error"          why the call was refused: an action lonvimra-calc would
//                    refuse (nothing changed), an answer its question cannot
//                    take, or a program not started or ended
//   "question"       the core asks, and did nothing past the question: show
//                    it and call again with the same arguments and the
//                    answers so far plus this one
//                    {"kind","title","text","default","choices","names"}
//   "unusedAnswers"  how many answers no question took
//   "forms"          windows loaded, shown, hidden, unloaded or retitled:
//                    [{"name","caption","loaded","visible"}]
//   "controls"       [{"form","name","state"}], every control whose state
//                    changed, and every control of a window loaded anew
//   "focus"          [{"form","control"}], where the program put a window's
//                    focus (control null: none)
//   "active"         the program's active window, or null
//   "front"          windows brought to the front, in order
//   "messages"       [{"icon","title","text"}], message boxes with an OK
//                    button, in order; icon "critical", "exclamation",
//                    "information" or "none"
//   "print"          [{"name","ended","lines":[{"x","y","row","font","size",
//                    "text"}]}]: a line's x and y are twips, y as last set
//                    and row the lines printed since, size in points
//   "browser"        addresses to open in a new tab
//   "showYear"       the year window is asked for, on that year
//   "archiveChanged" the month archive changed; a year shown is read again
//   "ended"          the program has ended; every call from now is refused
//
// A control's "state" is {"text","visible"}, and as its kind has them
// "value" (check box 0/1/2, option button 0/1, up-down control, tab page in
// front), "items" [{"text","data"}] and "listIndex" (combo box, -1 none), and
// "line" [x1,y1,x2,y2] in twips.
//
// ANSWERS are a JSON list of strings, one for each question in the order
// the questions come, or an empty text for none. A question of kind
// "yesNo" takes "yes" or "no"; "month" a month as "2026-03"; "year" a year
// as "2026"; "chooseMonth" one of its "choices"; "file" the path of a file
// the page has put in the module's file system; "saveFile" (its "default"
// the name to suggest, e.g. "Lön Vimra 2026-03-15.lvk") the path in the
// module's file system the core is to write, which the page offers as a
// download once the call is over ("Arkiv" › "Spara säkerhetskopia...").
// An empty string cancels, as the dialog's Cancel button does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "webb/Webbplattform.h"

namespace lönvimra {

class Program;
class Json;

class Webbyta {
 public:
  Webbyta();
  ~Webbyta();
  Webbyta(const Webbyta&) = delete;
  Webbyta& operator=(const Webbyta&) = delete;

  // Starts the program on the settings folder, made with its parents when
  // missing, as lonvimra-calc does. Once only.
  std::string starta(const std::filesystem::path& mapp);

  // Every declared window as the page draws it, and its state now:
  // {"active","ended","forms":[{"name","title","caption","width","height",
  // "loaded","visible","focus","firstFocus","tabOrder","controls"}]}, the
  // sizes in twips and the controls in declared order, each
  // {"name" (full, "cboAV(3)"), "group", "index", "kind", "text",
  // "container", "tab", "x","y","w","h" (a line: "x1","y1","x2","y2"),
  // "maxLength", "border", "wrap", "align", "tip", "font":{"name","size",
  // "bold"}, "color" ("#rrggbb"), "lineWidth", "min", "max", "tabs",
  // "hidden", "runtimeCaption", "state"}. "kind" is one of frame, label,
  // textbox, combo, check, option, button, tabs, updown, line, menu,
  // separator; a menu's container is its parent menu; "text" is the
  // declared caption, the state's the one shown. A field at its default is
  // left out: no index or tab page, 0, false, "", left aligned, the dialog
  // font, the window-text colour, a line width of 1. It changes nothing.
  std::string fönster() const;

  // One action as lonvimra-calc takes it: "CONTROL=VALUE",
  // "FORM.CONTROL=VALUE", or "CONTROL" / "FORM.CONTROL" alone to press a
  // button or choose a menu item.
  std::string åtgärd(std::string_view åtgärd, std::string_view svar);

  // What the window frame and the keys do, which no control has:
  // "FORM:close" (the close box), "FORM:escape", "FORM:activate" (the
  // worker went to the window), "FORM:nextTab" and "FORM:previousTab"
  // (Ctrl+Tab, Ctrl+Shift+Tab), and "FORM.CONTROL:focus", the worker's own
  // move of the focus, which tells nothing back.
  std::string händelse(std::string_view händelse, std::string_view svar);

  // The month archive's year as the year window shows it, in "table":
  // {"year","columns":[{"name","kronor"}],"rows":[{"month","name","saved",
  // "cells","values"}] (twelve, January first),"total":{...},"balanceIn",
  // "balanceInFrom","balanceInSource","balanceInText","chart":{"title",
  // "description","bars":[{"month","share","label"}]}}; the cells are the
  // texts shown, the values the figures, null for an empty cell and the
  // tax text. An archive that cannot be read is said in a message, and no
  // table comes.
  std::string året(int år);

  // What the year window does, each answered with "done" true or false
  // as the core says (false: refused, or the worker was told why):
  // "open:2026-03", "remove:2026-03", "compOut:2026-03=HOURS" (the hours
  // as the worker types them), "balanceIn:2026=HOURS", "print:2026"
  // (always done; a year that cannot be read says so in a message), and
  // "export:2026=PATH", a CSV file written in the module's file system for
  // the page to offer.
  std::string årsåtgärd(std::string_view åtgärd, std::string_view svar);

  Program* program() const { return p_.get(); }

 private:
  template <class F>
  std::string kör(std::string_view svar, F&& steg);
  void skrivÄndringar(Json& j);

  Webbplattform plattform_;
  std::unique_ptr<Program> p_;
  bool slut_ = false;  // ended, or failed as no step of it can be trusted any more
  // Each window's focus as last told, so that a move is told once.
  std::unordered_map<const Formulär*, const Kontroll*> fokus_;
};

}  // namespace lönvimra

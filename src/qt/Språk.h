// Qt's own texts in the program's language: the file dialog, the context
// menus of the boxes and the standard buttons speak Swedish, as every
// text of the program's own does.
#pragma once

namespace lönvimra {

// Loads Qt's Swedish translation (qt_sv.qm, Debian's qt6-translations-l10n)
// from Qt's translations folder; false when it is not installed, and Qt
// then speaks English. Call once, after the application object exists.
bool talaSvenska();

}  // namespace lönvimra

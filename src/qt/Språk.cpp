#include "qt/Språk.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace lönvimra {

namespace {

// Debian's Swedish catalogue was made for an older Qt: Qt 6 asks for the
// standard buttons in another context, and a few texts of the file dialog
// are not in it at all. Those are found here, so that no dialog mixes the
// two languages.
class Kompletterande : public QTranslator {
 public:
  Kompletterande(const QTranslator& qt, QObject* förälder) : QTranslator(förälder), qt_(qt) {}

  bool isEmpty() const override { return false; }

  QString translate(const char* sammanhang, const char* källa, const char* särskiljning, int n) const override {
    if (!sammanhang || !källa) return {};
    if (std::strcmp(sammanhang, "QPlatformTheme") == 0)
      return qt_.translate("QDialogButtonBox", källa, särskiljning, n);
    struct Text {
      const char* sammanhang;
      const char* källa;
      const char* svenska;
    };
    // Found by opening every context menu and dialog the program shows with
    // a translator that logs what no catalogue answers. Shortcut texts
    // ("Alt+Left") stay as they are: they must still read as keys.
    static constexpr Text saknade[] = {
        {"QFileDialog", "Look in:", "Leta i:"},
        {"QFileSystemModel", "Computer", "Dator"},
        {"QAbstractSpinBox", "&Select All", "Markera &alla"},
        {"QFileDialog", "&New Folder", "&Ny mapp"},
        {"QFileDialog", "New Folder", "Ny mapp"},
        {"QFileDialog", "Create a New Folder", "Skapa en ny mapp"},
        {"QFileDialog", "&Choose", "&Välj"},
        {"QFileDialog", "Change to detail view mode", "Byt till detaljerad vy"},
        {"QFileDialog", "Change to list view mode", "Byt till listvy"},
        {"QFileDialog", "Go back", "Gå tillbaka"},
        {"QFileDialog", "Go forward", "Gå framåt"},
        {"QFileDialog", "Go to the parent directory", "Gå till föräldrakatalogen"},
        {"QFileDialog", "List of places and bookmarks", "Platser och bokmärken"},
        {"QFileDialog", "Files", "Filer"},
        {"QFileDialog", "Sidebar", "Sidopanel"},
        {"QFileDialog", "Show ", "Visa "},
        {"QAbstractFileIconProvider", "Folder", "Mapp"},
        {"QAbstractFileIconProvider", "Drive", "Enhet"},
    };
    for (const auto& t : saknade)
      if (std::strcmp(sammanhang, t.sammanhang) == 0 && std::strcmp(källa, t.källa) == 0)
        return QString::fromUtf8(t.svenska);
    return {};
  }

 private:
  const QTranslator& qt_;
};

}  // namespace

bool talaSvenska() {
  auto* app = QCoreApplication::instance();
  auto* qt = new QTranslator(app);
  if (!qt->load(QStringLiteral("qt_sv"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  // The catalogue answers first; the complement only what it lacks.
  QCoreApplication::installTranslator(new Kompletterande(*qt, app));
  return QCoreApplication::installTranslator(qt);
}

}  // namespace lönvimra

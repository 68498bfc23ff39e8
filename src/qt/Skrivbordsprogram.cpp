#include "qt/Skrivbordsprogram.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace lönvimra {

namespace {

struct GFri {
  void operator()(gpointer p) const { g_free(p); }
};
struct GAvref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
template <class T>
using GObjekt = std::unique_ptr<T, GAvref>;

}  // namespace

std::string standardprogram(const std::filesystem::path& fil) {
  // The type goes by the name alone, as the desktop's file manager would
  // take it: the page's content says nothing about what it is.
  gboolean osäker = FALSE;
  std::unique_ptr<gchar, GFri> typ(g_content_type_guess(fil.c_str(), nullptr, 0, &osäker));
  if (!typ) return {};
  GObjekt<GAppInfo> program(g_app_info_get_default_for_type(typ.get(), FALSE));
  if (!program) return {};
  const char* id = g_app_info_get_id(program.get());
  return id ? id : std::string();
}

bool startaSkrivbordsprogram(const std::string& id, const std::string& adress) {
  if (id.empty()) return false;
  GObjekt<GDesktopAppInfo> program(g_desktop_app_info_new(id.c_str()));
  if (!program) return false;
  GList adresser{const_cast<gchar*>(adress.c_str()), nullptr, nullptr};
  GObjekt<GAppLaunchContext> sammanhang(g_app_launch_context_new());
  GError* fel = nullptr;
  const gboolean startad = g_app_info_launch_uris(G_APP_INFO(program.get()), &adresser, sammanhang.get(), &fel);
  if (fel) g_error_free(fel);
  return startad;
}

}  // namespace lönvimra

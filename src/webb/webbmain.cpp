// The module the web page loads: the face's calls as C functions of UTF-8
// texts, for the page's ccall and cwrap. Each returns the face's JSON (see
// webb/Webbyta.h), which stays valid until the next call; ccall's "string"
// return type copies it out at once.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "webb/Webbyta.h"

namespace {

lönvimra::Webbyta& yta() {
  static lönvimra::Webbyta y;
  return y;
}

// A null from the page (a JavaScript null or undefined) is an empty text.
std::string_view text(const char* s) { return s ? s : ""; }

const char* svara(std::string json) {
  static std::string senaste;
  senaste = std::move(json);
  return senaste.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lv_starta(const char* mapp) { return svara(yta().starta(std::string(text(mapp)))); }

EMSCRIPTEN_KEEPALIVE const char* lv_fonster() { return svara(yta().fönster()); }

EMSCRIPTEN_KEEPALIVE const char* lv_atgard(const char* atgard, const char* svar) {
  return svara(yta().åtgärd(text(atgard), text(svar)));
}

EMSCRIPTEN_KEEPALIVE const char* lv_handelse(const char* handelse, const char* svar) {
  return svara(yta().händelse(text(handelse), text(svar)));
}

EMSCRIPTEN_KEEPALIVE const char* lv_aret(int ar) { return svara(yta().året(ar)); }

EMSCRIPTEN_KEEPALIVE const char* lv_arsatgard(const char* atgard, const char* svar) {
  return svara(yta().årsåtgärd(text(atgard), text(svar)));
}
}

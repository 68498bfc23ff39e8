/*
 * Joins the file's name, what went wrong and its consequence into one failure sentence for the
 * worker.
 */
#include "arkiv/Arkivfel.h"

namespace lönvimra {

Arkivfel arkivfel(const std::filesystem::path& fil, std::string_view vad, std::string_view följd) {
  std::string text = "Månadsarkivet " + fil.string() + " ";
  text += vad;
  // No separator is added before `följd`, so it brings its own punctuation, as FilenOrörd's
  // leading ". " does.
  text += följd;
  return Arkivfel(text);
}

}  // namespace lönvimra

// Drawing a recorded page with Qt: the one piece both the printer and the
// PDF go through.
#pragma once

#include <QFont>
#include <string>

#include "sida/Sida.h"

class QPainter;
class QPagedPaintDevice;

namespace lönvimra {

// The family a font name is drawn with on this machine: a Windows font that
// is missing is replaced by its metric-compatible Liberation twin, so that
// the text keeps its widths; any other name stays as it is.
QString tillgängligFamilj(const std::string& namn);

// The font a page names, as this machine has it (tillgängligFamilj), so
// that the lines keep their widths and columns.
QFont sidteckensnitt(const std::string& namn, double punkter);

// Draws the page with the painter's origin as the top-left corner of the
// printable area; positions are twips from there.
void ritaSida(const Sida& sida, QPainter& målare);

// Draws the page as the one page of a document on the device; false when
// the device refused.
bool skrivUt(const Sida& sida, QPagedPaintDevice& enhet);

}  // namespace lönvimra

// Where a window opens on the screen: the main window where it stood when
// the program last closed, on a first start at the left of the screen; a
// secondary window beside the main window, not over it, wherever the screen
// is wide or high enough. The user may move them afterwards; the secondary
// windows are placed again each time they open.
#pragma once

#include <optional>

class QPoint;
class QWidget;

namespace lönvimra {

// Places the main window before it is first shown: its contents' corner at
// `sparat` when its title bar stays on a screen there, else at the left of
// the screen, so that the windows opened beside it find room.
void placeraFörst(QWidget& fönster, const std::optional<QPoint>& sparat);

// Places the window that is about to be shown beside `granne`, its
// neighbour, shown or about to be: on the side `föredraVänster` names when
// that side has room, else on the other, else below or above; where none
// has room, as far off the neighbour as the screen allows.
void placeraBredvid(QWidget& fönster, const QWidget& granne, bool föredraVänster);

}  // namespace lönvimra

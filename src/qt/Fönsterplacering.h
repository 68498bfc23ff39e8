// Where a window opens on the screen: a secondary window beside the main
// window, not over it, and the main window beside a secondary window that
// is already open, wherever the screen is wide enough. The user may move
// them afterwards; they are placed again each time they open.
#pragma once

class QWidget;

namespace lönvimra {

// Places the window that is about to be shown beside `granne`, its
// neighbour: on the side `föredraVänster` names when that side has room,
// else on the other, else below or above; where none has room, as far off
// the neighbour as the screen allows. When the neighbour is not shown yet,
// the window takes its place in the pair the two will make, centred on the
// screen, so that the neighbour finds room when it opens.
void placeraBredvid(QWidget& fönster, const QWidget& granne, bool föredraVänster);

}  // namespace lönvimra

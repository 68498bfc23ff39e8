// The look every window of the program shares.
#pragma once

namespace lönvimra {

// One style on every desktop, the 8-point dialog font the windows were laid
// out for, and the screen reader's view of the up-down control and the
// value labels. Call once,
// after the application object exists.
void tillämpaUtseende();

}  // namespace lönvimra

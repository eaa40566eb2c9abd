/*
 * Defines the fixed set of banner positions; the constructor is private, so other code can only
 * pick from these. They hold strings built during static initialization, so static initializers in
 * other source files must not depend on them.
 */
#include "native/MaxAdViewPosition.h"

namespace tovinka::native {

const MaxAdViewPosition MaxAdViewPosition::TOP_LEFT{"top_left"};
const MaxAdViewPosition MaxAdViewPosition::TOP_CENTER{"top_center"};
const MaxAdViewPosition MaxAdViewPosition::TOP_RIGHT{"top_right"};
const MaxAdViewPosition MaxAdViewPosition::CENTER_LEFT{"center_left"};
const MaxAdViewPosition MaxAdViewPosition::CENTERED{"centered"};
const MaxAdViewPosition MaxAdViewPosition::CENTER_RIGHT{"center_right"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_LEFT{"bottom_left"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_CENTER{"bottom_center"};
const MaxAdViewPosition MaxAdViewPosition::BOTTOM_RIGHT{"bottom_right"};

}  // namespace tovinka::native

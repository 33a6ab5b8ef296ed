// The code points that are drawn with the character before them, so that a
// text cut into pieces drawn apart must not be cut just before one.
#pragma once

namespace base {

// The combining marks (general category M of Unicode 14: Mn, Mc and Me,
// which hold the variation selectors too), the zero-width non-joiner and
// joiner, the emoji skin-tone modifiers, the tag characters and the
// halfwidth kana voicing marks.
bool extendsPrevious(char32_t code);

// The zero-width joiner also binds the character after it to the one before.
inline bool joinsNext(char32_t code) { return code == 0x200D; }

}  // namespace base

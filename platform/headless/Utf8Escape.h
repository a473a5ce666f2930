#pragma once
// Text for a JSON dump, whatever bytes it holds. A profile string can be anything (a damaged file,
// a raw `set string`), but JSON text must be UTF-8: each byte that is not part of a well-formed
// UTF-8 sequence is written as the four characters \xNN instead, so the dump shows what is there
// and never aborts on it.
#include <string>
#include <string_view>

namespace platform {

// `text` unchanged when it is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF); otherwise each offending byte replaced by "\xNN" (upper-case hex).
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace platform

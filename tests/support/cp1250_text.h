// Texts in the tests are written in UTF-8; the system keeps and shows them in code page 1250.
#pragma once

#include <string>

#include "platform/base/cp1250.h"
#include "platform/base/cstring.h"

namespace lumo::test {

inline std::string Cp(const char* utf8) { return base::cp1250::from_utf8(utf8); }
inline std::string Utf8(const CString& text) { return base::cp1250::to_utf8(static_cast<const char*>(text)); }

}  // namespace lumo::test

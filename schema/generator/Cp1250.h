// The generator's own UTF-8 to Windows-1250 conversion: the dictionary holds
// captions in the record code page, and the generator links no Qt.
#pragma once

#include <optional>
#include <string>

namespace schemagen {

// The Windows-1250 bytes of a UTF-8 text; nullopt when the text is not valid
// UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToCp1250(const std::string& utf8);

} // namespace schemagen

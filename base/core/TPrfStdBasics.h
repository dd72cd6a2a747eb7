// Standard procedures on plain data: fixed fields and short strings, numbers, bits, byte comparison and small file operations.
#pragma once

class TPrfStdBasics {
public:
};

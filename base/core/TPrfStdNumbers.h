// Standard procedures on numbers: reading numbers from text, rounding and formatting.
#pragma once

class TPrfStdNumbers {
public:
};

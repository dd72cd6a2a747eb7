// Standard procedures of code pages, dictionary field conversion and type letters.
#pragma once

class TPrfStdFields {
public:
};

// Standard procedures of the registry, the standard message boxes and program starts.
#pragma once

class TPrfStdDialogs {
public:
};

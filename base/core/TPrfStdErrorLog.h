// Standard procedures of the error log and the file error texts.
#pragma once

class TPrfStdErrorLog {
public:
};

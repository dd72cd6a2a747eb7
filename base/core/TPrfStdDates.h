// Standard procedures of packed dates, date texts and time values.
#pragma once

class TPrfStdDates {
public:
};

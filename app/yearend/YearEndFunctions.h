// The year-end window for its menu code FKV20.
#pragma once

void RegisterYearEndFunctions();

// The menu code of the quality-assurance master data.
#pragma once

void RegisterQualityFunctions();

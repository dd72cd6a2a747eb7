#pragma once

// The clearing windows by their menu codes.
void RegisterClearingFunctions();

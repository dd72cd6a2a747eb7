// The fixed-asset windows for their menu codes.
#pragma once

void RegisterAssetFunctions();

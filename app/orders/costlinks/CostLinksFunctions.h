#pragma once

// Registers BIZKAP.
void RegisterCostLinksFunctions();

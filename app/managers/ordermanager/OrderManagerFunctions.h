// The order manager's menu code RENDM.
#pragma once

void RegisterOrderManagerFunctions();

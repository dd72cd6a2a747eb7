// The item manager's menu code, FKV504.
#pragma once

void RegisterItemManagerFunctions();

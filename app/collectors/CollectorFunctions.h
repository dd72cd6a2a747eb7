// The collector window's menu code ERTV09.
#pragma once

void RegisterCollectorFunction();

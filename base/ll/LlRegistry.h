// The user's registry key under which the component library keeps its
// values (window placements of its own windows). Programs that want the
// library's values beside their own set it to their key at start-up.
#pragma once

#include <QString>

QString& LlRegistryKey();

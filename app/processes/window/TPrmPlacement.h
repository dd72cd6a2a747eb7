// The process manager's own placement block, stored beside the standard
// window placement under the form's name + ".FormDatas": where its property
// windows stood, which views were on and which box was selected. The block
// is 89 bytes, packed, little-endian.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace processes {

constexpr int kPrmPlacementLength = 89;
// The data folder is a short string of 40 characters.
constexpr int kPrmPlacementFolderLength = 40;

struct TPrmPlacement {
    uint8_t windowState = 0;  // 0 normal, 1 minimized, 2 maximized
    int32_t boxPropsLeft = 0;
    int32_t boxPropsTop = 0;
    int32_t docPropsLeft = 0;
    int32_t docPropsTop = 0;
    bool references = false;  // "Hivatkozó tételek"
    bool memo = false;        // "Megjegyzés"
    bool docPropsVisible = false;
    int32_t nodeIndex = -1;  // absolute index of the selected tree node
    QString dataFolder;      // the data folder nodeIndex belongs to
    int32_t docPropsWidth = 0;
    int32_t docPropsHeight = 0;
    bool processed = false;      // "Feldolgozott tételek"
    bool tools = false;          // "Eszközök"
    bool statusDetails = false;  // "Státusz részletező"
    bool allDetails = false;     // "Sátusz részletező minden tétele"
    int32_t statusListHeight = 0;
    int32_t referenceListHeight = 0;
    int32_t memoHeight = 0;

    bool operator==(const TPrmPlacement&) const = default;
};

// The block of the placement; a folder longer than 40 characters is cut.
QByteArray EncodePrmPlacement(const TPrmPlacement& placement);
// The placement of a block; false (placement unchanged) for a block that is
// not 89 bytes long.
bool DecodePrmPlacement(const QByteArray& block, TPrmPlacement& placement);
// The node index to select again: the saved one when it was saved for the
// same data folder (compared without letter case) and lies in the tree,
// else -1.
int32_t RestoredNodeIndex(const TPrmPlacement& placement, const QString& dataFolder, int nodeCount);

} // namespace processes

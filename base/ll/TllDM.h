// The component library's data module: the shared 16 × 16 toolbar images
// ("WS16x16") of the label preview's toolbar, and of the document store's
// windows once they have toolbars. Made on first use, freed at program end.
// The images are drawn here, so no image file ships with the library.
#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

class TllDM {
public:
    // Positions in "WS16x16".
    enum TImage { imPrint, ImageCount };

    TllDM();

    const std::vector<QImage>& WS16x16() const { return ws16x16_; }
    QIcon Icon(TImage image) const;

private:
    std::vector<QImage> ws16x16_;
};

TllDM& LlDM();

/*
 * Builds each icon from a named bitmap resource on request and keeps one lazily made table manager
 * behind a single program-wide instance.
 */
#include "app/users/TBorvikaDM.h"

#include "base/controls/ResourceBitmaps.h"
#include "base/tables/TTopMan.h"

// Defined here because unique_ptr needs the complete TTopMan to destroy it.
TBorvikaDM::TBorvikaDM() = default;
TBorvikaDM::~TBorvikaDM() = default;

QIcon TBorvikaDM::Image(int index) const
{
    switch (index) {
    case GroupImage: return QIcon(ResourceBitmap(QStringLiteral("SGROUP")));
    case UserImage: return QIcon(ResourceBitmap(QStringLiteral("SUSER")));
    case OpenOrderImage: return QIcon(ResourceBitmap(QStringLiteral("SRENDNYITOTT")));
    case PartlyDeliveredImage: return QIcon(ResourceBitmap(QStringLiteral("SRENDRESZBEN")));
    case EmptyOrderImage: return QIcon(ResourceBitmap(QStringLiteral("SRENDURES")));
    case DeliveredImage: return QIcon(ResourceBitmap(QStringLiteral("SRENDTELJES")));
    case LowPriorityImage: return QIcon(ResourceBitmap(QStringLiteral("SPRIORALACSONY")));
    case HighPriorityImage: return QIcon(ResourceBitmap(QStringLiteral("SPRIORMAGAS")));
    default: return {};
    }
}

TTopMan& TBorvikaDM::TopMan()
{
    // Later calls return the same manager, so its users share its tables and their current
    // records.
    if (!topMan_)
        topMan_ = std::make_unique<TTopMan>();
    return *topMan_;
}

TBorvikaDM& BorvikaDM()
{
    static TBorvikaDM module;
    return module;
}

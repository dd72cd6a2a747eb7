// KOVA's icons. The custom list holds the built-in icons first (1 the
// default area icon, 2 the default event icon, 3 the default message icon),
// then the icons stored in IMAGES in the order they were loaded; the image
// pairs map an IMAGES ID to its position there, sorted by ID, so that a
// type's stored image ID finds its icon by binary search. The flag list holds
// the marker icons (position = FlagType), the general list the module's
// icons of menus, action lists and list views.
//
// The pairs are read by worker threads too (a type's icon position): they
// are filled and read under the caches' lock. The icons themselves are for
// the window thread.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QString>

#include <mutex>
#include <vector>

namespace kova::data {

class TKovaDM;

struct TImagePair {
    int ImageID;
    int Position;  // in the custom list
    bool operator==(const TImagePair&) const = default;
};

class TKovaImages {
public:
    static constexpr int BuiltInCount = 7;
    static constexpr int DefaultAreaIcon = 1;
    static constexpr int DefaultEventIcon = 2;
    static constexpr int DefaultMessageIcon = 3;
    static constexpr int FlagCount = 7;
    static constexpr int GeneralCount = 61;

    TKovaImages(TKovaDM& dm, std::mutex& cacheLock);

    // The stored icons again: the custom list keeps only its built-in icons,
    // then takes every IMAGES row's icon. A blob that holds no icon is left
    // out, so its types draw none.
    void LoadImages();
    // Appends the icon and its pair; the new position.
    int AddCustomImage(int imageId, const QIcon& icon, bool sortPairs);
    // The custom-list position of the stored image, -1 when it is not loaded.
    int ImageIndexOf(int imageId) const;
    std::vector<TImagePair> ImagePairs() const;
    // The custom list's icon at the position; an empty icon for -1 (or any
    // position the list does not hold).
    QIcon GetCustomIcon(int position) const;

    QList<QIcon> CustomIcons() const;
    const QList<QIcon>& FlagIcons() const { return flags_; }
    const QList<QIcon>& GeneralIcons() const { return general_; }

    // Every stored image's caption with its ID, in the Hungarian order.
    void FillImages(TStringObjects& list);
    // Raises "Nem található a(z) %d kódú ikon rekord." for an absent image.
    QString GetImageCaption(int imageId);
    // The icon's bytes as stored (an icon file); the new image's ID.
    int InsertImage(const QString& caption, const QByteArray& icon);
    void SetImageCaption(int imageId, const QString& caption);
    // Message, event and area types that show the image lose it (-1), then
    // the image goes.
    void DeleteImage(int imageId);

private:
    int ImageIndexOfLocked(int imageId) const;
    int AddCustomImageLocked(int imageId, const QIcon& icon, bool sortPairs);

    TKovaDM& dm_;
    std::mutex& lock_;
    QList<QIcon> custom_;
    std::vector<TImagePair> pairs_;
    QList<QIcon> flags_;
    QList<QIcon> general_;
};

} // namespace kova::data

// The lookups KOVA keeps in memory beside its data module: the users, the
// stored icons, the area, event and message types, the active forms, and
// the scratch rows of the event views. They fill under one lock, so a worker
// thread reading a user's name and the window thread loading the types never
// meet halfway.
// While it lives, the data module takes its users' display names from here.
// Made on the window thread (its built-in icons are pixmaps); read from any.
#pragma once

#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/data/KovaTempLists.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/KovaUsers.h"

#include <mutex>

namespace kova::data {

class TKovaDM;

class TKovaCaches {
public:
    explicit TKovaCaches(TKovaDM& dm);
    ~TKovaCaches();
    TKovaCaches(const TKovaCaches&) = delete;
    TKovaCaches& operator=(const TKovaCaches&) = delete;

    // What connecting brings: the stored icons read again.
    void Connected();

private:
    TKovaDM& dm_;
    std::mutex lock_;

public:
    TKovaUsers Users;
    TKovaImages Images;
    TKovaTypeCaches Types;
    TKovaTempLists Temp;
    TKovaPartnerCities PartnerCities;
    TKovaActiveForms ActiveForms;
};

} // namespace kova::data

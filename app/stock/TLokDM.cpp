/*
 * Creates the table manager and then the location object that works on it; man_ must stay declared
 * before location_.
 */
#include "app/stock/TLokDM.h"

#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

namespace stock {

TLokDM::TLokDM()
    : man_(std::make_unique<TTopMan>()),
      location_(std::make_unique<TLocation>(*man_, Sysr().kpmenytiz,
                                            TRoomUnits::FromSettings(Sysr().helyfelt, Sysr().helyfeltme)))
{
}

TLokDM::~TLokDM() = default;

} // namespace stock

// The logic of the CRM definitions window: which page is browsed or edited
// (the editing state), what each state lets the user do, and the reads and
// writes of types and fields through the CRM manager the window was given.
// The window only lays out the controls; every decision lives here, so that
// one place answers "why is this greyed".
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QString>

#include <cstdint>

class TCRMMenedzser;

namespace crm {

class TfrmCRMKarbantarto;

// The editing state of the window.
enum TKarbantartoState : uint8_t {
    ksTipusok = 1,       // browsing types
    ksTipusUj = 2,       // new type
    ksTipusModosit = 3,  // modifying a type
    ksTipusTorol = 4,    // deleting a type
    ksMezok = 5,         // browsing fields
    ksMezoUj = 6,        // new field
    ksMezoModosit = 7,   // modifying a field
    ksMezoTorol = 8,     // deleting a field
};

// The value kinds of a type, in the order of their codes.
enum TTipusFajta : int { tfCsoport = 0, tfSzoveg = 1, tfSzam = 2, tfDatum = 3 };

// What the enabling depends on.
struct TKarbantartoSituation {
    uint8_t State = ksTipusok;
    bool TipusSelected = false;
    bool MezoSelected = false;
    bool IconViewSelected = false;
    bool IconChosen = false;
    bool TipusNevEmpty = true;
    bool MezoNevEmpty = true;
    int TipusFajta = tfSzoveg;  // the kind chosen in the type inputs
    bool MezoTipusIsGroup = false;  // the type chosen in the field inputs is a group type
};

// What is enabled; "Ikonok..." and "&Pardon" always are.
struct TKarbantartoEnabling {
    bool TipusUj = false, TipusModosit = false, TipusTorol = false;
    bool MezoUj = false, MezoModosit = false, MezoTorol = false;
    bool IkonKivalaszt = false, IkonTorol = false;
    bool Rendben = false;
    bool TipusLista = false, MezoFa = false, IkonNezet = false;
    bool TipusFajta = false, TipusNev = false, TipusVegrehajt = false, TipusHossz = false;
    bool TipusSzam = false;  // minimum, maximum and decimals
    bool MezoTipus = false, MezoNev = false, MezoDuplikalhato = false, MezoTulaj = false, MezoFejlec = false;
    // The other page may be shown.
    bool OtherPage = false;
};

TKarbantartoEnabling Enabling(const TKarbantartoSituation& situation);

// The integer of an input: 0 when the trimmed text is not an integer.
int IntegerOfInput(const QString& text);

class TCRMKarbantarto {
public:
    TCRMKarbantarto(TfrmCRMKarbantarto& window, TCRMMenedzser& manager);

    uint8_t State() const { return state_; }
    // Enters the state; nothing happens when it does not change.
    void SetState(uint8_t state);

    // The selected type's and field's ids; -1 for none.
    int SelectedTipus() const;
    int SelectedMezo() const;
    // The icon chosen for the type being shown or edited; -1 for none.
    int ChosenIcon() const { return chosenIcon_; }

    void UpdateEnabling();

    // The window's actions.
    void TipusUj();
    void TipusModosit();
    void TipusTorol();
    void MezoUj();
    void MezoModosit();
    void MezoTorol();
    void Rendben();
    // False when the window is to close.
    bool Pardon();
    void Ikonok();
    void IkonKivalaszt();
    void IkonTorol();
    // The selection of the type list or the tree changed.
    void TipusSelectionChanged();
    void MezoSelectionChanged();
    // The page became the shown one.
    void PageChanged(int index);
    // The manager reloads its icons and the icon view takes a copy of their
    // larger images, each tagged with its icon id.
    void RefreshIconView();

private:
    // Enters the state keeping the selection on the type or field of the id.
    void EnterState(uint8_t state, int keepTipus, int keepMezo);
    void LoadTipusok(int keepId);
    void ShowTipus();
    void ClearTipusInputs();
    void LoadMezok(int keepId);
    void FillMezoDropDowns();
    void ShowMezo();
    void ClearMezoInputs();
    void ShowChosenIcon(int iconId);
    // The icon view's index of the icon; -1 when it holds none of it.
    int IconViewIndex(int iconId) const;
    // The id of the entry whose name is the text; -1 for none.
    static int IdOfName(const TStringObjects& list, const QString& text);
    static QString NameOfId(const TStringObjects& list, int id);
    void Refused(const QString& text);

    TfrmCRMKarbantarto& window_;
    TCRMMenedzser& manager_;
    uint8_t state_ = 0;
    int chosenIcon_ = -1;
    TStringObjects tipusok_;  // the type drop-down of the fields
    TStringObjects csoportok_;  // the owner drop-down, sorted by name
};

} // namespace crm

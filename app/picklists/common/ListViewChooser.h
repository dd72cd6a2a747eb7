// The frame of the small choosers built on a list view: the list named
// "lista" above a row with "&Rendben" and "&Pardon" at its right.
#pragma once

class QDialog;
class QHBoxLayout;
class TXButton;
class TXListView;

struct TListViewChooserFrame {
    TXListView* lista;
    TXButton* BtnRendben;
    TXButton* BtnPardon;
    QHBoxLayout* buttons;  // the button row; a chooser's own buttons go at its left
};

// Lays the frame out on the form; a double-click in the list and the two
// buttons are left for the form to connect.
TListViewChooserFrame MakeListViewChooserFrame(QDialog* form);

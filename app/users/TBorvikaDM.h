// The shared data module of the users windows: the program's small pictures
// by image index, and a table manager made on first request.
#pragma once

#include <QIcon>

#include <memory>

class TTopMan;

class TBorvikaDM {
public:
    static constexpr int GroupImage = 37;
    static constexpr int UserImage = 38;

    TBorvikaDM();
    ~TBorvikaDM();

    // A null icon for an index without a picture.
    QIcon Image(int index) const;
    TTopMan& TopMan();

private:
    std::unique_ptr<TTopMan> topMan_;
};

TBorvikaDM& BorvikaDM();

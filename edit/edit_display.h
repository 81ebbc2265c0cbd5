#pragma once

// What a gesture asks of the screen and nowhere else: the bell, and the map's
// changes and what the gesture shows put on the screen at once. The map view
// implements it; without a view there is none.
class EditDisplay
{
public:
    virtual ~EditDisplay() = default;

    virtual void Bell() = 0;
    virtual void RepaintNow() = 0;
};

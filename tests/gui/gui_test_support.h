#pragma once

#include <wx/app.h>

// Lets the toolkit handle what is pending (paints, sizes, deferred deletes).
inline void Yield()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}

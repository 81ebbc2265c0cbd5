#pragma once

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

// The main of a benchmark that needs the toolkit (and so a display): the
// toolkit started around the runs.
inline int RunBenchmarksWithToolkit(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}

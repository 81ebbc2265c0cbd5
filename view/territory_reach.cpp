/*
 * Runs one reach search at a time on a worker thread and passes results back through the shared
 * Handover. The worker stores its result under the lock and calls ready. Take, on the owner's
 * thread, collects the result, joins the worker, makes it current and launches any waiting map.
 * Large retired reaches are freed on a detached thread.
 */
#include "view/territory_reach.h"

#include <algorithm>
#include <system_error>
#include <utility>

TerritoryReach::TerritoryReach(std::function<void()> ready) : handover(std::make_shared<Handover>())
{
    handover->ready = std::move(ready);
}

TerritoryReach::~TerritoryReach()
{
    {
        const std::lock_guard<std::mutex> hold(handover->lock);
        // With ready cleared under the lock, a worker has either finished calling it or will find
        // it empty and drop its result.
        handover->ready = nullptr;
    }
    // stop lets the search end early and makes the worker skip handing over.
    handover->stop = true;
    Join();
    Retire(std::move(current));
}

void TerritoryReach::Start(const Map& map)
{
    if (running)
        waiting = map;
    else
        Launch(map);
}

void TerritoryReach::Launch(Map map)
{
    Join();
    running = true;
    // The worker keeps the shared state, its map copy and the previous reach alive for as long as
    // it runs.
    worker = std::thread([shared = handover, map = std::move(map), before = current] {
        auto reach = std::make_shared<const FootReach>(ReachOnFoot(map, &shared->stop));
        if (shared->stop)
            return;
        const CellRect changed = ChangedTerritory(before.get(), *reach);
        const std::lock_guard<std::mutex> hold(shared->lock);
        if (!shared->ready)
            return;
        shared->finished = Result{std::move(reach), changed};
        // ready runs under the lock, so the destructor cannot clear it midway.
        shared->ready();
    });
}

void TerritoryReach::Join()
{
    if (worker.joinable())
        worker.join();
}

CellRect TerritoryReach::Take()
{
    std::optional<Result> result;
    {
        const std::lock_guard<std::mutex> hold(handover->lock);
        result.swap(handover->finished);
    }
    if (!result)
        return {};
    // The worker has handed over but may still be returning, and joining here clears the way for
    // Launch.
    Join();
    running = false;
    Retire(std::move(current));
    current = std::move(result->reach);
    if (waiting) {
        Launch(std::move(*waiting));
        waiting.reset();
    }
    return result->changed;
}

void TerritoryReach::Retire(std::shared_ptr<const FootReach> reach)
{
    // A 10000 x 10000 map's reach holds half a gigabyte, which takes over 100 ms to give
    // back: a thread of its own does that, where one can be had.
    if (!reach || reach->armies.size() < RetiredAside)
        return;
    try {
        // If no thread can be made, the reach is freed on this thread when the call returns.
        std::thread([reach = std::move(reach)]() mutable { reach.reset(); }).detach();
    } catch (const std::system_error&) {
        // No thread: this one gives it back.
    }
}

bool TerritoryReach::IsBusy() const
{
    return running;
}

CellRect ChangedTerritory(const FootReach* before, const FootReach& after)
{
    if (!before || before->width != after.width || before->height != after.height) {
        // A 10 x 20 before and a 30 x 5 after give {0, 0, 30, 20}.
        const int width = std::max(after.width, before ? before->width : 0);
        const int height = std::max(after.height, before ? before->height : 0);
        return {0, 0, width, height};
    }
    // Differences at (3, 5) and (7, 2) give {3, 2, 5, 4}, and with none, right stays -1.
    int left = after.width, top = after.height, right = -1, bottom = -1;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (before->ArmiesAt(x, y) != after.ArmiesAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

#pragma once

#include "edit/map_balance.h"
#include "model/cell_rect.h"
#include "model/map.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The reach behind the view's territory overlay, worked out again on a thread
// of its own each time it is asked for, so that a large map never holds up the
// window. It works on a copy of the map (copies share their cells, so taking
// one costs little) and asks for one search at a time: a map asked for while
// one runs waits, and only the newest waits. Destroyed while a search runs, it
// stops the search and waits the moment that takes, so that no search
// outlives the window (or the program) that asked for it.
class TerritoryReach
{
public:
    // ready is called on the worker's thread once a search is done (never after
    // the destructor has returned); the owner passes it on to its own thread
    // and calls Take there.
    explicit TerritoryReach(std::function<void()> ready);
    ~TerritoryReach();

    void Start(const Map& map);
    // Takes in the finished search, if there is one, and starts the waiting
    // map; gives the cells whose armies changed (all of the larger map where
    // the size changed, nothing where nothing did).
    CellRect Take();
    // The latest reach taken in, or null before the first.
    const FootReach* Get() const { return current.get(); }
    // Whether a search runs, waits or waits to be taken in.
    bool IsBusy() const;

private:
    struct Result
    {
        std::shared_ptr<const FootReach> reach;
        CellRect changed;
    };
    // Reaches of at least this many cells are freed on a thread of their own.
    static constexpr std::size_t RetiredAside = 1 << 22;
    void Launch(Map map);
    static void Retire(std::shared_ptr<const FootReach> reach);
    // Waits for a worker that has handed its search over.
    void Join();

    // What the window thread and a worker share; a worker keeps it alive.
    struct Handover
    {
        std::mutex lock;             // guards the rest
        std::function<void()> ready; // empty once nobody waits
        std::optional<Result> finished;
        std::atomic<bool> stop{false};
    };

    std::shared_ptr<Handover> handover;
    std::shared_ptr<const FootReach> current;
    std::thread worker;
    bool running = false;
    std::optional<Map> waiting;
};

// The cells whose armies differ between two reaches of maps of the same size
// (all of the larger one where the sizes differ or before is null).
CellRect ChangedTerritory(const FootReach* before, const FootReach& after);

#include "ui/notebook_tabs.h"

#include <dlfcn.h>

namespace {

// GTK's style priority for an application's own rules, above the theme's.
constexpr unsigned ApplicationPriority = 600;
const char* const NarrowTabsStyle =
    "notebook > header > tabs > tab { padding-left: 8px; padding-right: 8px; }";

// The toolkit's functions are looked up at run time, so that only its library is needed.
template <typename Function> Function Lookup(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

void UseNarrowNotebookTabs(bool narrow)
{
    using NewProvider = void* (*)();
    using LoadData = int (*)(void*, const char*, long, void**);
    using DefaultScreen = void* (*)();
    using AddProvider = void (*)(void*, void*, unsigned);
    using RemoveProvider = void (*)(void*, void*);
    static void* provider = nullptr;
    static bool added = false;
    const auto screen = Lookup<DefaultScreen>("gdk_screen_get_default");
    const auto add = Lookup<AddProvider>("gtk_style_context_add_provider_for_screen");
    const auto remove = Lookup<RemoveProvider>("gtk_style_context_remove_provider_for_screen");
    void* const display = screen ? screen() : nullptr;
    if (!display || !add || !remove || narrow == added)
        return;
    if (!provider) {
        // Made once and kept for the life of the program.
        const auto create = Lookup<NewProvider>("gtk_css_provider_new");
        const auto load = Lookup<LoadData>("gtk_css_provider_load_from_data");
        if (!create || !load)
            return;
        provider = create();
        if (!provider)
            return;
        load(provider, NarrowTabsStyle, -1, nullptr);
    }
    if (narrow)
        add(display, provider, ApplicationPriority);
    else
        remove(display, provider);
    added = narrow;
}

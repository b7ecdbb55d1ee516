#pragma once

// Connects the framework to the stand-ins of services/: the OS bridge of the running
// platform (also behind Application::openURL) and the two ad networks, whose fill and
// failures come from the game's settings ("ads_fill", "ads_load_error",
// "ads_display_error", "ads_close_delay"; MARLUNE_ADS_FILL=0 and so on in the
// environment) and the speech synthesiser. Call once at start-up, after the platform is known.
void installFrameworkServices();

#pragma once

// Registers the framework's templates (the toast) with Resources. Call it once when
// the scenes are registered; calling it again changes nothing.
void registerFrameworkTemplates();

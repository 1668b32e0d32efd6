/*
 * Ties enabling, disabling and destruction to the shared LatestEnabled list, so a destroyed panel
 * leaves no pointer behind in it.
 */
#include "engine/ui/SidePanels.h"

#include "engine/ui/LatestEnabled.h"

namespace engine {

SidePanels::~SidePanels() { LatestEnabled<SidePanels>::Disabled(this); }
void SidePanels::OnEnable() { LatestEnabled<SidePanels>::Enabled(this); }
void SidePanels::OnDisable() { LatestEnabled<SidePanels>::Disabled(this); }
const SidePanels* SidePanels::Current() { return LatestEnabled<SidePanels>::Current(); }

}  // namespace engine

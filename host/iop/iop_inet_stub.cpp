// Stand-in for the IOP network libraries until they are built: their table is empty, so a module's
// network imports stay missing (noted when it is loaded; a call stops the run).
#include "host/iop/iop_libs.h"

namespace zo2zori::iop {

const ExportTable& NetworkLibraries() {
  static const ExportTable none;
  return none;
}

}  // namespace zo2zori::iop

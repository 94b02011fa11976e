/* The ABI header must stay plain C: this file compiles it as C and checks record layout
 * facts that both sides rely on. */
#include "host_abi.h"

_Static_assert(sizeof(HostVector) == 24, "three doubles");
_Static_assert(sizeof(HostMatrix) == 96, "four vectors");
_Static_assert(sizeof(((HostValue*)0)->content) == 24, "a vector fits a value");

int main(void) { return HOST_API_VERSION == 20017 ? 0 : 1; }

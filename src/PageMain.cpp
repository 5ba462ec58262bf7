// zibozabo's page: the game in a web page.
#include "app/PageApp.h"

int main() {
  return zz::runPageApp();
}

/*
 * Hands the command line to the application and returns its exit status.
 */
#include "app/application_class.h"

int main(int argc, char** argv) {
    tessalin::app::ApplicationClass application;
    return application.run(argc, argv);
}

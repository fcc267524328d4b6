#include "app/app_framework.h"

namespace corvane {
namespace {

CApplicationBase* g_application = nullptr;

}  // namespace

CApplicationBase::CApplicationBase() {
    g_application = this;
}

CApplicationBase::~CApplicationBase() {
    if (g_application == this) g_application = nullptr;
}

CApplicationBase* CApplicationBase::Current() {
    return g_application;
}

int CApplicationBase::Run(HINSTANCE instance) {
    instance_ = instance;
    InitInstance();
    return exitCode_;
}

bool CApplicationBase::InitInstance() {
    // Restart after a crash or an update; the program keeps no documents to
    // recover. Without a command line the restarted copy starts as usual.
    RegisterApplicationRestart(L"", 0);
    return false;
}

}  // namespace corvane

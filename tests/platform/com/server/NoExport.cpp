// A library that is no automation server: it lacks ErpGetAutomationObject.
extern "C" __attribute__((visibility("default"))) int ErpTestAnswer(int x) { return x * 2 + 1; }

"""hadrel: the SDK of the hadrel engineering-application platform."""
